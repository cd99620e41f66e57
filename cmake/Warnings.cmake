# Every target of the project links velloro_warnings: warnings are errors.
add_library(velloro_warnings INTERFACE)
target_compile_options(velloro_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough
  -Werror)
