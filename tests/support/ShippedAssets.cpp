/*
 * Returns the assets folder that the build supplies as a macro.
 */
#include "tests/support/ShippedAssets.h"

std::filesystem::path ShippedAssets() { return KINDLING_ASSETS_DIR; }
