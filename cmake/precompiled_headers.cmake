# Precompiled headers (MORVAST_PCH): three sets, each compiled once per build by its owner and reused
# by every target of the same compile flags: the client's (owned by morvast_platform), the tests'
# (the client's and GoogleTest, owned by morvast_test_main) and the peers' (owned by morvast_peers).
# Under ccache the launcher's sloppiness (CMakePresets.json) keeps them cacheable; clang's compiled
# headers carry no time stamp for the same reason.

option(MORVAST_PCH "Precompile the Qt and standard headers nearly every file parses" ON)
if(MORVAST_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
  # The driver's -include and -include-pch in place of CMake's -Xclang ones, whose paths ccache
  # hashes as they are: it takes these relative to the checkout, so another clone finds the compiled
  # headers, and then every object, in the cache. Under its own extension the driver never takes a
  # compiled header it finds beside the header for the one being compiled.
  set(CMAKE_PCH_EXTENSION .clang-pch)
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include-pch <PCH_FILE> -include <PCH_HEADER>)
  set(CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -Xclang -emit-pch -include <PCH_HEADER> -x c++-header)
  # A build folder made before (CMake's own extension, or gcc's) may hold one: removed.
  file(GLOB_RECURSE stale_headers "${CMAKE_BINARY_DIR}/*/cmake_pch.hxx.pch"
       "${CMAKE_BINARY_DIR}/*/cmake_pch.hxx.gch")
  if(stale_headers)
    file(REMOVE ${stale_headers})
  endif()
endif()

# morvast_precompile(<owner> <set>): <owner> compiles cmake/pch/<set>.h, named from the checkout's
# root (an include folder of every owner), so that the generated header holds no absolute path and
# reads the same, and hashes the same, in every clone.
function(morvast_precompile owner set)
  if(MORVAST_PCH)
    target_precompile_headers(${owner} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:<cmake/pch/${set}.h$<ANGLE-R>>")
  endif()
endfunction()

# morvast_reuse_pch(<owner> <target>...): each target reuses the header <owner> compiled.
function(morvast_reuse_pch owner)
  if(MORVAST_PCH)
    foreach(target IN LISTS ARGN)
      target_precompile_headers(${target} REUSE_FROM ${owner})
    endforeach()
  endif()
endfunction()
