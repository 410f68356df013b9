# The tutorial's road from the first launch plays a dozen whole card battles and the online gifts' waits:
# it gets more time than a journey's usual limit, and its cost puts it first in a parallel run.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL set_tests_properties journey.tutorial.whole-road
               PROPERTIES TIMEOUT 900 COST 900)
