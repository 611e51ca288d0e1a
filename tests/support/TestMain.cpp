// Nothing here yet: each suite links GoogleTest's own main through gtest_main.
