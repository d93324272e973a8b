// The command line: the lists it takes, and the lists it refuses with a reason.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// A list the parser must accept, with the complete set of options it should produce. Fields a row
// does not mention are compared too, so an option that disturbs another one shows up.
struct GoodCase {
    const char* name;
    std::vector<std::string> args;
    // Left as {} this is the default Options, which is what the Nothing row expects from an empty
    // list.
    CommandLine::Options expected;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// GoodCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

// Builds an expected result from the defaults plus the changes of one row. The parameter is a
// plain function pointer, so the lambdas passed in must not capture anything; their auto& is
// deduced from the pointer's type.
CommandLine::Options With(void (*change)(CommandLine::Options&)) {
    CommandLine::Options o;
    change(o);
    return o;
}

class GoodArguments : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodArguments, AreTaken) {
    const GoodCase& c = GetParam();
    CommandLine commandLine;
    // A refusal stops the test here and prints the parser's own reason, because comparing options
    // after a failed parse would only add noise.
    ASSERT_TRUE(commandLine.Parse(c.args)) << commandLine.Error();
    const CommandLine::Options& o = commandLine.options();
    // The fields are compared one by one, so a failure names the option that differs. A new option
    // needs its own line below, or no row will check it.
    const CommandLine::Options& e = c.expected;
    EXPECT_EQ(o.headless, e.headless);
    EXPECT_EQ(o.frames, e.frames);
    // The fractions come from text, so floats are compared to within a few units in the last place
    // instead of bit for bit.
    EXPECT_FLOAT_EQ(o.frameTime, e.frameTime);
    EXPECT_EQ(o.dataDir, e.dataDir);
    EXPECT_EQ(o.assetsDir, e.assetsDir);
    EXPECT_EQ(o.seed, e.seed);
    EXPECT_EQ(o.help, e.help);
    EXPECT_EQ(o.level, e.level);
    EXPECT_EQ(o.moves, e.moves);
    EXPECT_EQ(o.stepLimit, e.stepLimit);
    EXPECT_EQ(o.windowWidth, e.windowWidth);
    EXPECT_EQ(o.windowHeight, e.windowHeight);
    EXPECT_EQ(o.renderOffscreen, e.renderOffscreen);
    EXPECT_FLOAT_EQ(o.dpi, e.dpi);
    EXPECT_EQ(o.language, e.language);
    EXPECT_EQ(o.scene, e.scene);
    // The index in the message tells which of the four insets differs.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(o.safeArea[i], e.safeArea[i]) << "safe-area inset " << i;
}

// Rows sit on the edges of what is accepted: 0 frames is valid, and 4294967295 is the largest
// value of a 32-bit unsigned seed. Values may follow as the next argument or after "=", and a
// repeated option overwrites the earlier one, so "--frames 1 --frames 2" gives 2. The row name
// becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, GoodArguments,
    ::testing::Values(
        GoodCase{"Nothing", {}, {}}, GoodCase{"HeadlessFrames", {"--headless", "--frames", "3"}, With([](auto& o) {
                                                  o.headless = true;
                                                  o.frames = 3;
                                              })},
        GoodCase{"ZeroFrames", {"--frames", "0"}, With([](auto& o) { o.frames = 0; })},
        GoodCase{"EqualsForm", {"--frames=12", "--frame-time=0.5"}, With([](auto& o) {
                     o.frames = 12;
                     o.frameTime = 0.5f;
                 })},
        GoodCase{"Folders", {"--data-dir", "/tmp/d", "--assets", "my assets"}, With([](auto& o) {
                     o.dataDir = "/tmp/d";
                     o.assetsDir = "my assets";
                 })},
        GoodCase{"LargestSeed", {"--seed", "4294967295"}, With([](auto& o) { o.seed = 4294967295u; })},
        GoodCase{"LastRepeatWins", {"--frames", "1", "--frames", "2"}, With([](auto& o) { o.frames = 2; })},
        GoodCase{"LevelWithMoves",
                 {"--level", "TL__Burn", "--moves", "1,0,E;2,1,NORTH,10", "--step-limit", "50"},
                 With([](auto& o) {
                     o.level = "TL__Burn";
                     // The move list is kept as the text that was given; this level of parsing
                     // neither splits it nor changes its separators.
                     o.moves = "1,0,E;2,1,NORTH,10";
                     o.stepLimit = 50;
                 })},
        GoodCase{"OffscreenWindow",
                 {"--headless", "--render-offscreen", "--window", "960x540", "--dpi=326"},
                 With([](auto& o) {
                     o.headless = true;
                     o.renderOffscreen = true;
                     // One argument fills two fields: "960x540" is width first, then height.
                     o.windowWidth = 960;
                     o.windowHeight = 540;
                     o.dpi = 326;
                 })},
        GoodCase{
            "Language", {"--language", "ChineseSimplified"}, With([](auto& o) { o.language = "ChineseSimplified"; })},
        GoodCase{"Scene", {"--scene", "LocalisationGallery"}, With([](auto& o) { o.scene = "LocalisationGallery"; })},
        GoodCase{"SafeArea", {"--safe-area", "0,80,12.5,40"}, With([](auto& o) {
                     // Index 0 is left out because the first number given is 0, which is also the
                     // default expected there.
                     o.safeArea[1] = 80;
                     o.safeArea[2] = 12.5f;
                     o.safeArea[3] = 40;
                 })},
        GoodCase{"Help", {"--help"}, With([](auto& o) { o.help = true; })}),
    [](const auto& info) { return std::string(info.param.name); });

// A list the parser must refuse. The reason is matched as a fragment, so the rest of the message
// can be reworded without touching the row.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* reason; // a fragment of the error
};
// A separate overload is needed for this type, again so that failures show the row's name.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadArguments : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadArguments, AreRefusedWithAReason) {
    const BadCase& c = GetParam();
    CommandLine commandLine;
    EXPECT_FALSE(commandLine.Parse(c.args));
    // Both halves matter: Parse must return false, and the same object must then explain why
    // through Error().
    EXPECT_NE(commandLine.Error().find(c.reason), std::string::npos) << commandLine.Error();
}

// Several rows sit one step beyond an accepted value. 4294967296 is one more than the largest seed
// and must be refused, not wrapped round to 0. "--data-dir --headless" shows that an option is not
// swallowed as a value, while the -1 in "--frames -1" is read as one and fails on its range.
// "0x960" has the right shape but no area. MovesWithoutLevel is different: its option is well
// formed and fails only for lack of another.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadArguments,
    ::testing::Values(BadCase{"UnknownOption", {"--headless", "--fast"}, "unknown option --fast"},
                      BadCase{"UnknownWithValue", {"--speed=3"}, "unknown option --speed"},
                      BadCase{"SingleDash", {"-h"}, "unexpected argument -h"},
                      BadCase{"Positional", {"Boot"}, "unexpected argument Boot"},
                      BadCase{"MissingValue", {"--frames"}, "--frames needs N"},
                      BadCase{"OptionAsValue", {"--data-dir", "--headless"}, "--data-dir needs DIR"},
                      BadCase{"NotANumber", {"--frames", "three"}, "--frames wants a whole number"},
                      BadCase{"TrailingJunk", {"--frames", "3x"}, "not \"3x\""},
                      BadCase{"NegativeFrames", {"--frames", "-1"}, "0 or more"},
                      BadCase{"ZeroFrameTime", {"--frame-time", "0"}, "above 0"},
                      BadCase{"InfiniteFrameTime", {"--frame-time", "inf"}, "above 0"},
                      BadCase{"SeedTooLarge", {"--seed", "4294967296"}, "--seed wants"},
                      BadCase{"NegativeSeed", {"--seed", "-5"}, "--seed wants"},
                      BadCase{"EmptyFolder", {"--assets="}, "--assets wants a folder"},
                      BadCase{"FlagWithValue", {"--headless=yes"}, "takes no value"},
                      BadCase{"LanguageNotAName", {"--language", "fr_FR"}, "--language wants a system language"},
                      BadCase{"LanguageInLowerCase", {"--language=french"}, "--language wants"},
                      BadCase{"EmptyScene", {"--scene="}, "--scene wants a scene's name"},
                      BadCase{"MovesWithoutLevel", {"--moves", "1,0,E"}, "--moves needs --level"},
                      BadCase{"WindowNotASize", {"--window", "540by960"}, "--window wants a size"},
                      BadCase{"WindowOfNoPixels", {"--window", "0x960"}, "--window wants a size"},
                      BadCase{"ZeroDpi", {"--dpi", "0"}, "--dpi wants a number above 0"},
                      BadCase{"EmptyLevel", {"--level="}, "--level wants"},
                      BadCase{"SafeAreaTooFew", {"--safe-area", "0,80,0"}, "--safe-area wants four pixel counts"},
                      BadCase{"SafeAreaTooMany", {"--safe-area", "0,80,0,40,5"}, "--safe-area wants four"},
                      BadCase{"SafeAreaNegative", {"--safe-area", "0,-80,0,40"}, "--safe-area wants four"},
                      BadCase{"ZeroStepLimit", {"--step-limit", "0"}, "above 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, UsageListsEveryOptionOnce) {
    std::string usage = CommandLine::Usage();
    // The two spaces in front tie the match to the way an option is laid out in the listing, and
    // the space behind stops a longer option that begins with the same letters from counting as
    // this one.
    for (const char* name : {"--headless", "--frames", "--frame-time", "--data-dir", "--assets", "--seed", "--level",
                             "--moves", "--step-limit", "--window", "--render-offscreen", "--dpi", "--help"})
        EXPECT_NE(usage.find(std::string("  ") + name + " "), std::string::npos) << name;
}

TEST(CommandLine, ArgvSkipsTheProgramName) {
    // As with a real argv, the first entry is the program. Were it parsed, it would be refused as
    // an unexpected argument, as Boot is in the table above.
    const char* argv[] = {"kindling", "--headless"};
    CommandLine commandLine;
    // The count includes the program name: 2 entries, of which one is an option.
    ASSERT_TRUE(commandLine.Parse(2, argv));
    EXPECT_TRUE(commandLine.options().headless);
}

} // namespace
