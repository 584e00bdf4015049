#pragma once

#include <QString>

namespace quorvi::platform {

// The rendering decision on Linux, without logging (the start-up benchmark's floor window shares it):
// true (software scene graph) when the environment makes no choice of its own and there is no OpenGL
// renderer or only one that draws on the CPU. `renderer` receives the renderer's name ("" for none).
bool probeSoftwareRendering(QString *renderer);

} // namespace quorvi::platform
