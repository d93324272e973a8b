// The main of every test executable: GoogleTest's, with the asset loader pointed at the shipped assets at
// the start of each test, so that the tests find them from any working folder and a test that points the
// loader elsewhere (or resets it) cannot leave the next one without them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "tests/support/ShippedAssets.h"

namespace {

class ShippedAssetsEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { engine::Resources::SetRoot(ShippedAssets()); }
};

} // namespace

int main(int argc, char** argv) {
    // Before the tests are listed: some suites take their cases from the shipped data.
    engine::Resources::SetRoot(ShippedAssets());
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ShippedAssetsEachTest);
    return RUN_ALL_TESTS();
}
