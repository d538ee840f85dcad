#pragma once

// One entry of a catalogue list: a pack that opens another list, or a puzzle
// with everything a ModelLevel is built from. Entries are shared: the
// catalogue cache holds those of its current lists, and every model, screen
// and card that uses one holds it too, so a list a refresh replaced is freed
// once the last of them lets go of it, and never before.
//
// The solutions of one parsed list lie side by side in one buffer that its
// entries share (one allocation per list instead of one per puzzle); each
// entry, and each copy of one, keeps that buffer alive, so a solution stays
// readable for as long as anything holds its entry.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class ModelGameSelectorItem {
public:
    // The longest row or column of a puzzle the game takes, from a list or
    // a save: clue numbers have pictures up to 99, and a board much larger
    // takes seconds to draw each frame.
    static constexpr int32_t kLargestSide = 99;
    static bool fitsLargestSide(int64_t width, int64_t height) {
        return width <= kLargestSide && height <= kLargestSide;
    }

    ModelGameSelectorItem() = default;
    ModelGameSelectorItem(const ModelGameSelectorItem&) = default;
    ModelGameSelectorItem& operator=(const ModelGameSelectorItem&) = default;
    // Virtual so that an entry of a derived kind is freed whole, whoever
    // deletes it.
    virtual ~ModelGameSelectorItem() = default;

    virtual int32_t getIdx() const { return idx_; }
    virtual void setIdx(int32_t value) { idx_ = value; }
    virtual int32_t getBuild() const { return build_; }
    virtual void setBuild(int32_t value) { build_ = value; }
    virtual int32_t getWidth() const { return width_; }
    virtual void setWidth(int32_t value) { width_ = value; }
    virtual int32_t getHeight() const { return height_; }
    virtual void setHeight(int32_t value) { height_ = value; }
    virtual const std::string& getNameEn() const { return nameEn_; }
    virtual void setNameEn(std::string value) { nameEn_ = std::move(value); }
    virtual const std::string& getNameRu() const { return nameRu_; }
    virtual void setNameRu(std::string value) { nameRu_ = std::move(value); }
    // The name in the player's language; the English one where an entry has
    // no Russian name. Empty when the entry has no name at all.
    const std::string& getName(bool russian) const { return russian && !nameRu_.empty() ? nameRu_ : nameEn_; }
    virtual const std::string& getPath() const { return path_; }
    virtual void setPath(std::string value) { path_ = std::move(value); }
    virtual const std::string& getIcon() const { return icon_; }
    virtual void setIcon(std::string value) { icon_ = std::move(value); }
    virtual std::string_view getSequence() const { return sequence_; }
    // Copied into a buffer of the entry's own.
    virtual void setSequence(std::string_view value) {
        std::shared_ptr<char[]> own;
        if (!value.empty()) {
            own.reset(new char[value.size()]);
            std::memcpy(own.get(), value.data(), value.size());
        }
        setSharedSequence(std::move(own), value.size(), 0);
    }
    // `size` characters from `offset` in a buffer other entries may share.
    virtual void setSharedSequence(std::shared_ptr<const char[]> buffer, size_t size, size_t offset) {
        sequence_ = buffer ? std::string_view(buffer.get() + offset, size) : std::string_view();
        sequenceBuffer_ = std::move(buffer);
    }

private:
    int32_t idx_ = 0;
    int32_t build_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::string nameEn_;
    std::string nameRu_;
    std::string path_;
    std::string icon_;
    std::shared_ptr<const char[]> sequenceBuffer_;
    std::string_view sequence_;
};
