# Precompiled headers (MORVAST_PCH): three sets, each compiled once per build by its owner and reused
# by every target of the same compile flags: the client's (owned by morvast_platform), the tests'
# (the client's and GoogleTest, owned by morvast_test_main) and the peers' (owned by morvast_peers).
# Under ccache the launcher's sloppiness (CMakePresets.json) keeps them cacheable; clang's compiled
# headers carry no time stamp, so a build folder made again in the same place hits the cache.

option(MORVAST_PCH "Precompile the Qt and standard headers nearly every file parses" ON)
if(MORVAST_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
  # CMake's own -Xclang -include-pch keeps the compiled header's absolute path in every command, so
  # ccache never hands one clone a compiled header made in another: clang checks the files a compiled
  # header was made from and refuses one whose files lie elsewhere or changed.
  # A build folder made before with gcc may hold its compiled headers: removed.
  file(GLOB_RECURSE stale_headers "${CMAKE_BINARY_DIR}/*/cmake_pch.hxx.gch")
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
