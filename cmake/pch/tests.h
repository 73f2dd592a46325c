// The tests' precompiled headers: the client's and GoogleTest's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cmake/pch/client.h"
