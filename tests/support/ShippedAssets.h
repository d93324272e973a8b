#pragma once
// The checkout's assets folder, as the build knows it; tests point the loader back at it after using
// folders of their own.
#include <filesystem>

std::filesystem::path ShippedAssets();
