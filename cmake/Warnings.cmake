# Every target of the project links velloro_warnings: warnings are errors.
add_library(velloro_warnings INTERFACE)
target_compile_options(velloro_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough
  -Werror)
# GCC 12 reports -Wrestrict inside libstdc++'s std::string when optimising (GCC bug
# 105329): false positives in code that only concatenates strings.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(velloro_warnings INTERFACE -Wno-restrict)
endif()
