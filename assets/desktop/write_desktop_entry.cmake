# Writes the desktop entry for a program folder. In: VELLORO_DESKTOP_TEMPLATE,
# VELLORO_DESKTOP_FOLDER (the program folder, absolute), VELLORO_DESKTOP_OUT.

# A string value of a desktop entry keeps a backslash as "\\".
function(velloro_desktop_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The launcher as one quoted argument of Exec: inside the quotes ", `, $ and \ take a
# backslash, and a literal % is doubled; then the whole is a string value.
set(launcher "${VELLORO_DESKTOP_FOLDER}/Velloro")
string(REPLACE "\\" "\\\\" launcher "${launcher}")
string(REPLACE "\"" "\\\"" launcher "${launcher}")
string(REPLACE "`" "\\`" launcher "${launcher}")
string(REPLACE "$" "\\$" launcher "${launcher}")
string(REPLACE "%" "%%" launcher "${launcher}")
velloro_desktop_string(VELLORO_DESKTOP_EXEC "\"${launcher}\"")
velloro_desktop_string(VELLORO_DESKTOP_PATH "${VELLORO_DESKTOP_FOLDER}")

message(STATUS "Installing: ${VELLORO_DESKTOP_OUT}")
configure_file("${VELLORO_DESKTOP_TEMPLATE}" "${VELLORO_DESKTOP_OUT}" @ONLY)
