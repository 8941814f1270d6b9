# Precompiled headers: the Qt headers that nearly every source of a target
# includes are parsed once per target (the libraries) or once per group of
# test programs that share their compile flags (the tests), instead of once
# per source. KARVO_PCH=OFF builds without them; that build must compile as
# well, so a source still includes every header it uses.

# Precompiles the given headers for the sources of a library.
function(karvo_precompile target)
  if(KARVO_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# Makes the target that holds the precompiled headers of a group of test
# programs: an object library that links what each program of the group
# links, so that its compile flags are theirs and its headers can be reused.
function(karvo_test_pch_holder holder)
  if(NOT KARVO_PCH OR TARGET ${holder})
    return()
  endif()
  set(empty ${CMAKE_CURRENT_BINARY_DIR}/${holder}.cpp)
  if(NOT EXISTS ${empty})
    file(WRITE ${empty} "// Holds the precompiled headers of a group of test programs.\n")
  endif()
  add_library(${holder} OBJECT ${empty})
  target_link_libraries(${holder} PRIVATE ${ARGN})
  set_target_properties(${holder} PROPERTIES AUTOMOC OFF)
  target_precompile_headers(${holder} PRIVATE <QtTest>)
endfunction()

# A test program uses the precompiled headers of its group.
function(karvo_test_pch target holder)
  if(KARVO_PCH)
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${holder})
    add_dependencies(${target} ${holder})
    # A test's moc output is included by its source; the file that automoc
    # compiles besides is empty and would only load the headers.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()
