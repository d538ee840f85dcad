// A tutorial page is a gameplay screen whose toolbars are the page's own.

#include "scenes/gameplay_scene.h"
#include "scenes/wiki_page.h"

bool GameplayScene::drawWikiNavigationsAndData() { return model && WikiPage::drawNavigationsAndData(this, *model); }
