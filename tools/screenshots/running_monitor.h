#pragma once

class ScreenshotStage;
class TForm_StateMonitor;

// A family K status monitor at 0.1 s in the stage's main window on a SimulatedLine, with its trend
// open: polled for a few seconds at standstill, then RUN, so that the output frequency ramps up to
// the 60.00 Hz command (15 s of virtual time in all).
TForm_StateMonitor* MonitorAfterRun(ScreenshotStage& stage);
