# Unity builds: each target's sources are compiled in batches of eight, one
# translation unit per batch (CMake writes the files that include them). A
# small source then no longer pays on its own for loading the precompiled
# header and for generating the inline Qt and test-framework code it shares
# with its neighbours. Names in an unnamed namespace are seen by the other
# sources of a batch, so they must not clash within a target; a clash is a
# compile error, never a silent change. -DSPI_UNITY_BUILD=OFF builds file by
# file (handy to check that each source includes what it uses).
option(SPI_UNITY_BUILD "Compile each target's sources in batches" ON)
if(SPI_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

# spi_unity_test_options(target): GCC's -Wsubobject-linkage warns when a
# class outside the main file derives from a type of an unnamed namespace;
# in a batch every test file is outside the main file, so a test fixture in
# an unnamed namespace (as each test file keeps its own) would warn.
function(spi_unity_test_options target)
  if(SPI_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
