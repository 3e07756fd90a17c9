#pragma once

#include <gtest/gtest.h>

#include "form1_session.h"

namespace quorvel::window {

// Each test gets a new window, shown and active.
class Form1Test : public ::testing::Test, public Form1Session {
protected:
    void SetUp() override { ASSERT_TRUE(IsActive()); }
};

}  // namespace quorvel::window
