// Nothing of its own: the link checks of src/CMakeLists.txt link each layer's library around it.
