#pragma once

#include <cstdint>
#include <string>

// The eleven value labels of the status panel, top to bottom.
enum class StatusValue {
  ErrNum,
  AMDState,
  Fcom,
  Fout,
  Cout,
  VDCB,
  Vout,
  MultiStep,
  PLCStep,
  PLCTime,
  Counter,
};
inline constexpr int kStatusValueCount = 11;

// The seven lamps, left to right.
enum class Lamp { RUN, STOP, FWD, REV, JOG, EXT, PU };
inline constexpr int kLampCount = 7;

// Red is lit, White unlit; Unavailable is a lamp the family does not have (grey outline).
enum class LampState { White, Red, Unavailable };

// Each request and its answer share a font colour; consecutive exchanges alternate.
enum class TxColour { Black, Blue };

// What the status monitor engine shows, in the words of its window.
class StatusView {
 public:
  virtual ~StatusView() = default;
  virtual void showTx(const std::string& framed, TxColour colour) = 0;
  // The answer line takes the colour of the request line.
  virtual void showRx(const std::string& answer, TxColour colour) = 0;
  // Empty text: white error line; otherwise a red line with the text.
  virtual void showError(const std::string& text) = 0;
  virtual void setValue(StatusValue which, const std::string& text) = 0;
  virtual void setLamp(Lamp which, LampState state) = 0;
  // The frequency box and scroll bar position (hundredths of a hertz).
  virtual void showFrequencyCommand(std::uint32_t frequency) = 0;
  // The scroll bar maximum and its label.
  virtual void showScrollMax(std::uint32_t maximum) = 0;
  // Monitoring switched on or off (also when a busy port stops it).
  virtual void showMonitoring(bool on) = 0;
  // An exchange ended: its answer has been shown (and decoded, for a good status answer), or its
  // wait timed out and the error line says so. The window has nothing more to show; the
  // command-line monitor writes its record here. A status read that waits for its confirming
  // read (family G) ends with that read: the pair is one status exchange here.
  virtual void exchangeEnded(bool /*statusRequest*/) {}
};
