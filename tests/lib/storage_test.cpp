/*
 * Checks that a keyed store of mixed values can be saved to a file and read back, and pins what
 * callers get when a key, the file or its contents are missing. The fixture points the
 * process-wide writable path at a fresh temporary folder before each test and puts the old path
 * back afterwards, so lookups, saves and reads all land there. Where the form on disk matters,
 * tests plant or inspect raw file text instead. Stores that get read into hold a key beforehand,
 * which shows that a read replaces the contents and does not merge.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/file_utils.h"
#include "lib/storage.h"

namespace {

namespace fs = std::filesystem;
using morvane::Storage;

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps the tests of this suite apart. The seed can repeat between runs, and
        // the folder name with it, so leftovers are removed below before the folder is created.
        folder_ = fs::temp_directory_path() /
                  ("storage-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Must be read before the next line overwrites it: the path belongs to a singleton that
        // outlives the test.
        previous_ = engine::FileUtils::instance().getWritablePath();
        engine::FileUtils::instance().setWritablePath(folder_.string());
    }
    void TearDown() override {
        engine::FileUtils::instance().setWritablePath(previous_);
        fs::remove_all(folder_);
    }
    // A file that cannot be opened gives an empty string, not an error, so a check that some text
    // is absent would pass on it. Callers assert the save first.
    std::string fileText(const std::string& name) const {
        std::ifstream in(Storage::getDataFilePath(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeRaw(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the caller reads it. Empty text still creates the file.
        std::ofstream(Storage::getDataFilePath(name)) << text;
    }

    fs::path folder_;
    std::string previous_;
};

TEST_F(StorageTest, FileLivesInTheWritableFolderUnderTheNameAsItIs) {
    EXPECT_EQ(Storage::getDataFilePath("EXM-Data"), (folder_ / "EXM-Data.data").string());
    EXPECT_EQ(Storage::getDataFilePath("UserDataLevel12b3"), (folder_ / "UserDataLevel12b3.data").string());
}

TEST_F(StorageTest, MissingDocumentReadsFalseAndEveryGetterGivesItsDefault) {
    Storage storage;
    // Set so that the failed read has something to drop: a missing file empties the store as well
    // as returning false.
    storage.setValue("left", 3);
    EXPECT_FALSE(storage.readDataFromFile("never-saved"));
    EXPECT_TRUE(storage.empty());
    EXPECT_FALSE(storage.isKeyExist("left"));
    // Each default differs from its type's zero or empty value, so a getter that ignored its
    // second argument would fail here.
    EXPECT_EQ(storage.getValueBool("k", true), true);
    EXPECT_EQ(storage.getValueUnsignedChar("k", 7), 7);
    EXPECT_EQ(storage.getValueInt("k", -4), -4);
    EXPECT_FLOAT_EQ(storage.getValueFloat("k", 2.5f), 2.5f);
    EXPECT_DOUBLE_EQ(storage.getValueDouble("k", 1.25), 1.25);
    EXPECT_EQ(storage.getValueString("k", "dflt"), "dflt");
    const engine::ValueVector fallback{engine::Value(1)};
    EXPECT_EQ(storage.getValueVector("k", fallback), fallback);
}

TEST_F(StorageTest, EveryKindSurvivesASaveAndRead) {
    Storage out;
    out.setValue("bool", true);
    // 200 is above 127, so a trip through a signed char would bring it back as -56.
    out.setValue("byte", static_cast<unsigned char>(200));
    out.setValue("int", -123456);
    out.setValue("float", 0.1f);
    out.setValue("double", 3.141592653589793);
    // The ampersand and angle brackets must be escaped in the XML and restored on reading, and the
    // multi-byte letters must come back unchanged.
    out.setValue("string", "Ünïcode & <xml>");
    out.setValue("vector", engine::ValueVector{engine::Value(1), engine::Value("two"), engine::Value(false)});
    out["nested"] = engine::ValueMap{{"inner", engine::Value(42)}};
    ASSERT_TRUE(out.saveDataToFile("round"));

    Storage in;
    in.setValue("stale", 1);
    ASSERT_TRUE(in.readDataFromFile("round"));
    EXPECT_FALSE(in.isKeyExist("stale"));
    EXPECT_TRUE(in.getValueBool("bool", false));
    // Getters convert between kinds: a stored true reads as the integer 1.
    EXPECT_EQ(in.getValueInt("bool", 0), 1);
    EXPECT_EQ(in.getValueUnsignedChar("byte", 0), 200);
    EXPECT_EQ(in.getValueInt("int", 0), -123456);
    // Compared exactly, not within a tolerance: the file must carry enough digits to rebuild the
    // same float.
    EXPECT_EQ(in.getValueFloat("float", 0.0f), 0.1f);
    EXPECT_DOUBLE_EQ(in.getValueDouble("double", 0.0), 3.141592653589793);
    EXPECT_EQ(in.getValueString("string", ""), "Ünïcode & <xml>");
    const engine::ValueVector vector = in.getValueVector("vector", {});
    // Fatal on purpose, since the lines below index the vector without checking.
    ASSERT_EQ(vector.size(), 3u);
    EXPECT_EQ(vector[0].asInt(), 1);
    EXPECT_EQ(vector[1].asString(), "two");
    EXPECT_FALSE(vector[2].asBool());
    ASSERT_TRUE(in.isKeyExist("nested"));
    const engine::ValueMap& nested = in.at("nested").asValueMap();
    EXPECT_TRUE(Storage::isKeyExistInContext(nested, "inner"));
    EXPECT_EQ(Storage::getValueIntFromContext(nested, "inner", 0), 42);
    EXPECT_EQ(Storage::getValueIntFromContext(nested, "absent", 9), 9);
    EXPECT_EQ(Storage::getValueStringFromContext(nested, "inner", ""), "42");
}

TEST_F(StorageTest, ContextGettersSearchTheGivenMapOnly) {
    Storage storage;
    storage.setValue("top", 1);
    const engine::ValueMap context{{"flag", engine::Value(true)}, {"ratio", engine::Value(0.5)},
                                   {"list", engine::Value(engine::ValueVector{engine::Value(3)})}};
    EXPECT_FALSE(Storage::isKeyExistInContext(context, "top"));
    // A store can itself be passed as the context, so the same key is found here though the other
    // map lacks it.
    EXPECT_EQ(Storage::getValueIntFromContext(storage, "top", 0), 1);
    EXPECT_TRUE(Storage::getValueBoolFromContext(context, "flag", false));
    EXPECT_EQ(Storage::getValueUnsignedCharFromContext(context, "flag", 0), 1);
    EXPECT_FLOAT_EQ(Storage::getValueFloatFromContext(context, "ratio", 0.0f), 0.5f);
    EXPECT_DOUBLE_EQ(Storage::getValueDoubleFromContext(context, "ratio", 0.0), 0.5);
    EXPECT_EQ(Storage::getValueVectorFromContext(context, "list", {}).size(), 1u);
    // The key is present but holds a number, and the result is still an empty list.
    EXPECT_EQ(Storage::getValueVectorFromContext(context, "ratio", {}).size(), 0u);
}

TEST_F(StorageTest, SettingAKeyReplacesItsKind) {
    Storage storage;
    storage.setValue("k", 5);
    storage.setValue("k", std::string("five"));
    EXPECT_EQ(storage.size(), 1u);
    EXPECT_EQ(storage.getValueString("k", ""), "five");
    ASSERT_TRUE(storage.saveDataToFile("kinds"));
    const std::string text = fileText("kinds");
    EXPECT_NE(text.find("<key>k</key>"), std::string::npos) << text;
    EXPECT_NE(text.find("<string>five</string>"), std::string::npos) << text;
    // The old 5 must leave no trace: the second set replaces the value together with its kind.
    EXPECT_EQ(text.find("<integer>"), std::string::npos) << text;
}

TEST_F(StorageTest, EmptyStorageWritesAnEmptyDictionary) {
    Storage empty;
    ASSERT_TRUE(empty.saveDataToFile("empty"));
    const std::string text = fileText("empty");
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos) << text;
    EXPECT_EQ(text.find("<key>"), std::string::npos) << text;

    Storage in;
    in.setValue("x", 1);
    // An empty dictionary is a successful read, unlike a missing file, and it still clears the key
    // set above.
    EXPECT_TRUE(in.readDataFromFile("empty"));
    EXPECT_TRUE(in.empty());
}

TEST_F(StorageTest, DamagedFileExistsButReadsEmpty) {
    const std::pair<const char*, const char*> cases[] = {
        {"garbage", "this is not xml at all"},
        {"truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><integ"},
        {"empty-file", ""},
    };
    for (const auto& [name, text] : cases) {
        writeRaw(name, text);
        Storage storage;
        storage.setValue("old", 1);
        // True means only that the file exists. Damage shows up as an empty store, so callers
        // notice it through the defaults.
        EXPECT_TRUE(storage.readDataFromFile(name)) << name;
        EXPECT_FALSE(storage.isKeyExist("old")) << name;
        // The truncated text breaks off after naming key "a", so this also proves that a half-read
        // entry is not kept.
        EXPECT_EQ(storage.getValueInt("a", 77), 77) << name;
    }
}

TEST_F(StorageTest, FailedWriteIsReported) {
    Storage storage;
    storage.setValue("v", 1);
    // A folder where the document file should be: the replace cannot happen.
    fs::create_directories(folder_ / "blocked.data" / "inside");
    EXPECT_FALSE(storage.saveDataToFile("blocked"));
    // The failed save must leave what already stood at that path untouched.
    EXPECT_TRUE(fs::is_directory(folder_ / "blocked.data" / "inside"));
    // The same object saves under another name, so one failure does not stick to the store.
    EXPECT_TRUE(storage.saveDataToFile("free"));
}

}  // namespace
