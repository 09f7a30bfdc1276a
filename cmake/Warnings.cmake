# Build helpers for our own targets: warnings as errors (imported targets are system
# includes) and libraries globbed from a folder.
# GCC and clang share most flags; each compiler gets only the ones it knows, so a
# flag of one never breaks every compile of the other.
set(RESTAURANT_WARNING_FLAGS
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wnon-virtual-dtor
  -Woverloaded-virtual -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12's -Wrestrict misfires inside libstdc++'s std::string at -O2.
  list(APPEND RESTAURANT_WARNING_FLAGS -Wno-restrict)
  # In a batch every source is an included file, and GCC then flags each test fixture
  # of an anonymous namespace; the plain build keeps the warning.
  if(RESTAURANT_UNITY_BUILD)
    list(APPEND RESTAURANT_WARNING_FLAGS -Wno-subobject-linkage)
  endif()
endif()

function(restaurant_warnings target)
  target_compile_options(${target} PRIVATE ${RESTAURANT_WARNING_FLAGS})
endfunction()

# A library made of every source under the given folder.
function(restaurant_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  restaurant_warnings(${name})
endfunction()
