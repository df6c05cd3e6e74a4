// The MEL of one cut, run on Maya's idle queue as a single undo step, once no mouse button is down.
#pragma once

#include <string>
#include <vector>

// Queues `commands` (MEL commands without their ";") on idle, displayed, inside one undo chunk named
// `stepName`, so that one undo takes the whole cut back: both halves of a mirrored cut, every mesh
// of a plane cut, the tweaks a split bakes first. Each command is caught, so that a failing one
// (whose error still shows) cannot leave the chunk open. `after` runs once the chunk is closed.
void runCutOnIdle(const std::vector<std::string>& commands, const std::string& stepName,
                  const std::string& after = "");
// Called by the idle hook: the cuts held so far go to Maya's idle queue when every button is up.
void queueHeldCuts();
