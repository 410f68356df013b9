# The tutorial's road from the first launch is the longest journey (its time limit is in its own file):
# its cost puts it first in a parallel run, so that the other tests fill the other workers meanwhile.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL set_tests_properties journey.tutorial.whole-road
               PROPERTIES COST 900)
