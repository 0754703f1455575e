orv_add_tests(reference DEPS orv_editing orv_testsupport)

# The shipped command lists and manual are generated from the tables under scripts/: this
# fails when dist/ was edited by hand or the tables changed without generating again.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME ShippedReferenceIsGenerated
           COMMAND ${Python3_EXECUTABLE} ${ORV_SOURCE_DIR}/scripts/gen_reference.py --check)
endif()
