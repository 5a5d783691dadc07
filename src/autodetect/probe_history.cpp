#include "autodetect/probe_history.h"

#include <iterator>
#include <utility>

void ProbeHistory::add(SentProbe probe) {
  probes_.push_back(std::move(probe));
  if (probes_.size() > kLength) probes_.pop_front();
}

SentProbe* ProbeHistory::earlierOwner(const Answer& answer, int languageIndex) {
  if (probes_.size() < 2) return nullptr;
  const Combination& now = probes_.back().combination;
  // Newest first; the current probe's own check has already failed.
  for (auto it = std::next(probes_.rbegin()); it != probes_.rend(); ++it) {
    const Combination& then = it->combination;
    // At another baud or format the answer's bytes were not read as they were sent.
    if (then.BaudIndex != now.BaudIndex || then.ProtocolIndex != now.ProtocolIndex) continue;
    Answer asked = answer;
    asked.request = it->request;
    asked.sent = it->frame;
    if (CheckAnswer(asked, languageIndex).verdict.kind != AnswerVerdict::Kind::Invalid) {
      return &*it;
    }
  }
  return nullptr;
}
