# Removes the coverage counts (*.gcda) below ORDNER. Run with -P.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE zaehler LIST_DIRECTORIES false "${ORDNER}/*.gcda")
if(zaehler)
  file(REMOVE ${zaehler})
endif()
