// Precompiled for the tests, on top of system_headers.h.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
