#pragma once
// The numbered text groups live with the test fixtures in tests/support.
#include "support/nummerierte_textgruppen.h"
