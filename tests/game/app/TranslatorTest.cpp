/*
 * Checks how the translator picks its word list by device language, looks words up and reports bad
 * entries. The translator is a singleton, so a test that changes the language or the search paths
 * calls reset() before it reads words again.
 */
#include "AppTestSupport.h"
#include "engine/app/Device.h"
#include "engine/assets/FileUtils.h"

using app_test::ShellTest;

namespace {
class TranslatorTest : public ShellTest {};
}  // namespace

TEST_F(TranslatorTest, KeysMatchWithoutCaseAndUntranslatedKeysShowAsWritten) {
    const Translator& t = Translator::Instance();
    EXPECT_EQ(t.t("CONTINUE"), "Carry on");
    EXPECT_EQ(t.t("continue"), "Carry on");
    EXPECT_EQ(t.t("New Game"), "New Game");
    EXPECT_EQ(t.t("twice"), "second value") << "of two keys differing only in case, the later wins";
    EXPECT_TRUE(t.contentErrors().empty());
}

TEST_F(TranslatorTest, ARussianDeviceReadsTheRussianList) {
    EXPECT_EQ(Translator::languageFile(), "data/xmls/lang/en.xml");
    engine::Device::setLanguage("ru");
    EXPECT_EQ(Translator::languageFile(), "data/xmls/lang/ru.xml");
    // The file name follows the device at once, but the words are read anew only after a reset.
    Translator::Instance().reset();
    EXPECT_EQ(Translator::Instance().t("continue"), "Продолжить");
    engine::Device::setLanguage("de");
    EXPECT_EQ(Translator::languageFile(), "data/xmls/lang/en.xml");
}

TEST_F(TranslatorTest, AWordWithoutValueIsAContentErrorNamingFileAndLine) {
    // The search path is changed before the reset, so the list is loaded from the faulty fixture.
    engine::FileUtils::instance().setSearchPaths({app_test::fixture("app_bad_words")});
    Translator::Instance().reset();
    ASSERT_EQ(Translator::Instance().contentErrors().size(), 1u);
    const engine::ContentError& e = Translator::Instance().contentErrors().front();
    EXPECT_EQ(e.file, "data/xmls/lang/en.xml");
    EXPECT_EQ(e.line, 4);
    EXPECT_NE(e.message.find("value"), std::string::npos) << e.message;
    EXPECT_EQ(Translator::Instance().t("ok"), "fine") << "entries before the error are kept";
}
