#pragma once

namespace scenes {

// The welcome scene's dialog that offers to restore the newest backup when the station file was kept
// aside at this start; on a canvas of its own above the scene's, hidden until needed.
void BuildRestoreDialog();

}  // namespace scenes
