/*
 * Restores the page template once the editor box holds no character at all.
 */
#include "shell/CommandHost.h"

#include "shell/EditorBox.h"

namespace bp {

void CommandHost::resetEmptyDocument()
{
    if (MainWin()->isEmpty())
        startPage(texts::pageTemplate);
}

} // namespace bp
