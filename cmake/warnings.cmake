# The compiler's warnings for the project's own code, as a target to link rather than a global
# setting: a target outside the project (a fetched library, Qt's generated code in a later
# version) gets none of them unless it asks.
add_library(dropline_warnings INTERFACE)
target_compile_options(dropline_warnings INTERFACE -Wall -Wextra -Wpedantic)
