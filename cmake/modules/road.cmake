# The campaign's long journeys play many whole card battles frame by frame: the first chapter from the
# first launch, and a defeat fought twice. They get more time than a journey's usual limit. The journey
# tests are made after the modules are read, hence the deferred call. Their cost puts them first in a
# parallel run, so that the rest of the tests fill the other workers meanwhile.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL set_tests_properties journey.road.chapter-one
               PROPERTIES TIMEOUT 1500 COST 1000)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL set_tests_properties journey.pve.defeat
               PROPERTIES TIMEOUT 900 COST 500)
