# Sourced by the build scripts: the generator and compiler launcher to use.
#   spi_build_tools BUILD_DIR  -> sets the array spi_cmake_tools
# Ninja when it is installed (unless the build folder was made by another
# generator: its cache is dropped then, as CMake cannot switch in place);
# ccache when installed, set up so that a clone in another folder hits the
# same cache and files compiled with precompiled headers are cached too.
spi_build_tools() {
  local build="$1" generator="Unix Makefiles"
  command -v ninja >/dev/null && generator="Ninja"
  if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -qx "CMAKE_GENERATOR:INTERNAL=$generator" "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
  fi
  spi_cmake_tools=(-G "$generator")
  if command -v ccache >/dev/null; then
    spi_cmake_tools+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}"
    export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
  fi
}
