# What marks an example as failed whatever else it prints: a line that the workbench starts when a script stops on an
# error, or an alert of a failed command. Paths that the examples print may hold any word, "error" too.
set(ZIVU_EXAMPLE_FAILURE "(^|\n)zivu: " "(^|\n)Error: ")
