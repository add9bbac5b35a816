# The warnings our own code is built with, treated as errors: one list for the desktop build and
# the DOS build (a project of its own, configured with its own toolchain).
set(GIORNATA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Werror)
