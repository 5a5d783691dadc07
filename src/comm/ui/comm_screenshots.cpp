#include "app/ui/screenshots.h"
#include "comm/ui/Form_comset.h"

namespace {

// The dialog as a new window's setting button opens it, and for a family G window.
const ScreenshotCases kCommShots({
    {"",
     [](ScreenshotStage& stage) -> Shot {
       auto* dialog = new TForm_ComSet(stage.languageIndex());
       dialog->preselect("K-Type,COM1,9600,7,N,2 ASCII");
       return {dialog};
     }},
    {"SeriesG",
     [](ScreenshotStage& stage) -> Shot {
       auto* dialog = new TForm_ComSet(stage.languageIndex());
       dialog->preselect("G-Type,COM2,2400,8,O,1 RTU");
       return {dialog};
     }},
});

}  // namespace
