# The engine's tests once more, with the engine built on the plain C++ vectors of
# src/engine/simd_lanes.h, which a compiler without vector types uses: both must give the same
# results. Only the engine is compiled again; the rest comes from wibo_lib, whose engine objects
# the linker leaves out, since these define all their symbols.
file(GLOB WIBO_ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/*.cc)
file(GLOB WIBO_ENGINE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/engine/*.cc)
add_executable(wibo_portable_vector_tests ${WIBO_ENGINE_SOURCES} ${WIBO_ENGINE_TEST_SOURCES})
target_compile_definitions(wibo_portable_vector_tests PRIVATE WIBO_PORTABLE_VECTORS)
target_include_directories(wibo_portable_vector_tests PRIVATE ${CMAKE_SOURCE_DIR}/src
                                                              ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(wibo_portable_vector_tests PRIVATE wibo_lib GTest::gtest GTest::gtest_main)
gtest_discover_tests(wibo_portable_vector_tests TEST_PREFIX "PortableVectors." DISCOVERY_TIMEOUT 60)
