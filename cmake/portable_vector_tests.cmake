# The engine's tests once more, with the engine built on the plain C++ vectors of
# src/engine/simd_lanes.h, which a compiler without vector types uses: both must give the same
# results. Only the engine is compiled again, from the sources of its library, with the engine's
# tests listed in CMakeLists.txt; below it come the layers the engine may use.
get_target_property(WIBO_ENGINE_SOURCES wibo_engine SOURCES)
list(TRANSFORM WIBO_ENGINE_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/)
add_executable(wibo_portable_vector_tests ${WIBO_ENGINE_SOURCES} ${WIBO_ENGINE_TEST_SOURCES})
target_compile_definitions(wibo_portable_vector_tests PRIVATE WIBO_PORTABLE_VECTORS)
target_include_directories(wibo_portable_vector_tests PRIVATE ${CMAKE_SOURCE_DIR}/src
                                                              ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(wibo_portable_vector_tests PRIVATE wibo_state GTest::gtest GTest::gtest_main)
gtest_discover_tests(wibo_portable_vector_tests TEST_PREFIX "PortableVectors." DISCOVERY_TIMEOUT 60)
