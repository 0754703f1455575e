# End to end through the forms over a window without a screen (the scripted host of the tests).
orv_add_bench(search DEPS orv_testsupport)
