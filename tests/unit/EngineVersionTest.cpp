/*
 * Checks how the engine's version string and start flags are read. EngineSandboxOff decides from
 * the flags variable, the sandbox variable and the program's arguments whether the sandbox is off.
 * FlagsWithoutZygote takes the same three inputs and returns a new value for the flags variable,
 * or nothing where it should stay as it is.
 */
#include "designer/EngineLibrary.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(EngineVersion, MajorNumberIsAllLeadingDigits)
{
    // Reading stops at the first character that is not a digit, so "102.0" gives 102 and not 1.
    // Text without a leading digit gives 0.
    EXPECT_EQ(EngineMajorVersion("102.0.5005.177"), 102);
    EXPECT_EQ(EngineMajorVersion("9.0.8112"), 9);
    EXPECT_EQ(EngineMajorVersion("1"), 1);
    EXPECT_EQ(EngineMajorVersion(""), 0);
    EXPECT_EQ(EngineMajorVersion("v9"), 0);
}

TEST(EngineFlags, SandboxIsOffByTheVariableOrAFlag)
{
    struct Case {
        std::optional<QString> flags;
        bool sandboxVariable;
        QStringList arguments;
        bool off;
    };
    // An argument counts only behind "--webEngineArgs", and only while the flags variable is
    // unset. Flags are compared whole, so "--no-sandboxes" changes nothing.
    const Case cases[] = {
        {std::nullopt, false, {"Quillex"}, false},
        {std::nullopt, true, {"Quillex"}, true},
        {"--disable-gpu", false, {"Quillex"}, false},
        {"--disable-gpu --no-sandbox", false, {"Quillex"}, true},
        {"--no-sandboxes", false, {"Quillex"}, false},
        {std::nullopt, false, {"Quillex", "--no-sandbox"}, false}, // not an engine argument
        {std::nullopt, false, {"Quillex", "--webEngineArgs", "--no-sandbox"}, true},
        // The flags variable replaces the program's engine arguments.
        {"--disable-gpu", false, {"Quillex", "--webEngineArgs", "--no-sandbox"}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EngineSandboxOff(c.flags, c.sandboxVariable, c.arguments), c.off)
            << c.flags.value_or("(unset)").toStdString() << " "
            << c.arguments.join(' ').toStdString();
}

TEST(EngineFlags, ZygoteIsLeftOutOnlyWhereTheSandboxIsOff)
{
    struct Case {
        std::optional<QString> flags;
        bool sandboxVariable;
        QStringList arguments;
        std::optional<QString> expected;
    };
    const QStringList plain{"Quillex", "page.html"};
    // The given flags are kept character for character, double blanks and quotes included, and
    // "--no-zygote" is added behind one blank. Empty flags give "--no-zygote" without a leading
    // blank.
    const Case cases[] = {
        {std::nullopt, false, plain, std::nullopt}, // sandbox on: the zygote is needed
        {"--disable-gpu", false, plain, std::nullopt},
        {"--no-sandboxing", false, plain, std::nullopt}, // whole flags only
        {std::nullopt, true, plain, "--no-zygote"},
        {"", true, plain, "--no-zygote"},
        {"--no-sandbox  --disable-gpu", false, plain, "--no-sandbox  --disable-gpu --no-zygote"},
        {"--no-sandbox --user-agent=\"a b\"", false, plain,
         "--no-sandbox --user-agent=\"a b\" --no-zygote"},
        {"--disable-gpu", true, plain, "--disable-gpu --no-zygote"},
        {"--no-sandbox --no-zygote", true, plain, std::nullopt}, // already so
        // The program's own engine arguments would be overridden by the variable.
        {std::nullopt, true, {"Quillex", "--webEngineArgs", "--no-sandbox"}, std::nullopt},
        // Given flags override those arguments anyway.
        {"--no-sandbox", false, {"Quillex", "--webengineargs"}, "--no-sandbox --no-zygote"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FlagsWithoutZygote(c.flags, c.sandboxVariable, c.arguments), c.expected)
            << c.flags.value_or("(unset)").toStdString() << " " << c.sandboxVariable;
}
