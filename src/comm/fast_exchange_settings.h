#pragma once

// What the user sets for fast exchange (remembered per user, never in a parameter or environment
// file).
struct FastExchangeSettings {
  int turnaroundMs = 0;  // between a checked answer and the next request; some drives need a few
  // A probe that has no first character of its answer this long after its request has left the
  // line is unanswered; an answer that has started gets its wire time and this again.
  int replyAllowanceMs = 50;
};
