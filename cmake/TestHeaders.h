#define GTEST_HAS_PTHREAD 1  // As the package tells the compiler.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
