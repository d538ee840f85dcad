#include "helpers/stage_ext.h"

#include "app/app_delegate.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/services/file_utils.h"

engine::Sprite* StageExt::createSpriteSafely(const std::string& name, bool silent) {
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(name)) {
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame)) return sprite;
    }
    if (!name.empty() && engine::FileUtils::instance().isFileExist(name)) {
        if (engine::Sprite* sprite = engine::Sprite::create(name)) return sprite;
    }
    if (silent) return nullptr;
    AppDelegate::WARNING("StageExt::createSpriteSafely()",
                         "Cannot create sprite " + name + ". FILE NOT FOUND! FIX THAT!!!");
    if (engine::Sprite* dot = engine::Sprite::create("dot-black.png")) return dot;
    // Without even the dot the screen still gets a node to place, drawn as nothing.
    return engine::Sprite::create();
}
