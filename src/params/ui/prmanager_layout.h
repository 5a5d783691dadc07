#pragma once

#include "core/family.h"

// What the parameter manager window offers for one drive family: the group boxes or a single
// maximum parameter number, the loads of arbitrary addresses and of direction and frequency, the
// byte box and the shape of the Write Address field.
struct PrManagerFamilyLayout {
  Family family;
  int groupTable;      // the family's table of group maxima (K 0, W 1, Q 2); -1 without groups
  int maxPrNumberSlot;  // the family's maximum parameter number (G 0, X and x 1, J 2); -1 with groups
  bool groups10And11;   // groups 10 and 11 exist
  bool addressLoads;    // arbitrary addresses, direction and frequency can be read
  bool byteBox;         // arbitrary addresses may be read a byte at a time (function 04)
  int writeAdrWidth;    // characters of the Write Address field
  bool writeAdrH;       // the field shows a trailing H
  const char* writeAdrStart;
};

const PrManagerFamilyLayout& PrManagerLayoutOf(Family familyCode);
