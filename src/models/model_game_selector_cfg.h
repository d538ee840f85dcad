/*
 * Holds a list's kind and its title strings as plain values. The two ByLang methods are not
 * virtual but read through the virtual getters, so a derived class changes their answer by
 * overriding a getter.
 */
#pragma once

// The header of one catalogue list: what it holds and its titles in both
// languages.

#include <string>

#include "models/game_selector_type.h"

class ModelGameSelectorCfg {
public:
    ModelGameSelectorCfg() = default;
    // With the copies declared there is no implicit move, so moving a header copies its strings.
    ModelGameSelectorCfg(const ModelGameSelectorCfg&) = default;
    ModelGameSelectorCfg& operator=(const ModelGameSelectorCfg&) = default;
    virtual ~ModelGameSelectorCfg() = default;

    virtual kGameSelectorType getType() const { return type_; }
    virtual void setType(kGameSelectorType value) { type_ = value; }
    // The reference is to the member itself: it shows later changes and must not outlive the
    // header.
    virtual const std::string& getTitleEn() const { return titleEn_; }
    virtual void setTitleEn(const std::string& value) { titleEn_ = value; }
    virtual const std::string& getTitleRu() const { return titleRu_; }
    virtual void setTitleRu(const std::string& value) { titleRu_ = value; }
    virtual const std::string& getSubtitleEn() const { return subtitleEn_; }
    virtual void setSubtitleEn(const std::string& value) { subtitleEn_ = value; }
    virtual const std::string& getSubtitleRu() const { return subtitleRu_; }
    virtual void setSubtitleRu(const std::string& value) { subtitleRu_ = value; }

    // Russian for the engine's language number 7, English for any other.
    const std::string& getTitleByLang(int lang) const;
    // An empty Russian subtitle comes back empty, not replaced by the English one.
    const std::string& getSubtitleByLang(int lang) const;

private:
    kGameSelectorType type_ = kGameSelectorTypePacks;
    std::string titleEn_;
    std::string titleRu_;
    std::string subtitleEn_;
    std::string subtitleRu_;
};
