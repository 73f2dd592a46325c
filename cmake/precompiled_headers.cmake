# Precompiled headers (MORVAST_PCH): three sets, each compiled once per build by its owner and reused
# by every target of the same compile flags: the client's (owned by morvast_platform), the tests'
# (the client's and GoogleTest, owned by morvast_test_main) and the peers' (owned by morvast_peers).
# Under ccache the launcher's sloppiness (CMakePresets.json) keeps them cacheable; clang's compiled
# headers carry no time stamp for the same reason.

option(MORVAST_PCH "Precompile the Qt and standard headers nearly every file parses" ON)
if(MORVAST_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
endif()

# morvast_precompile(<owner> <set>): <owner> compiles cmake/pch/<set>.h.
function(morvast_precompile owner set)
  if(MORVAST_PCH)
    target_precompile_headers(${owner} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/pch/${set}.h>")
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
