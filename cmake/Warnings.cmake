# Warnings as errors on our own code only; imported targets are system includes.
function(restaurant_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wnon-virtual-dtor
    -Woverloaded-virtual -Wno-restrict -Werror)
endfunction()

# A library made of every source under the given folder.
function(restaurant_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  restaurant_warnings(${name})
endfunction()
