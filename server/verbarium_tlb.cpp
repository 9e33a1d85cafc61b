#include "verbarium_tlb.h"

const GUID LIBID_Verbarium = {
    0xF921A5B7, 0xDB1D, 0x4CA5, {0x99, 0xFC, 0xD9, 0x0B, 0x2F, 0x3E, 0x01, 0xC6}};
const IID IID_IOrthavel = {
    0x55D1652B, 0x993A, 0x4839, {0x88, 0x5B, 0x50, 0x70, 0x83, 0x31, 0xA8, 0x66}};
const CLSID CLSID_Orthavel = {
    0x48D6C1CA, 0x6549, 0x473E, {0xA7, 0xCA, 0x0D, 0x5E, 0xED, 0xCC, 0x8D, 0x57}};

namespace {

// Spelt out a character at a time, so that the texts are OLECHAR whatever its width.
constexpr OLECHAR kProgId[] = {'V', 'e', 'r', 'b', 'a', 'r', 'i', 'u', 'm', '.',
                               'O', 'r', 't', 'h', 'a', 'v', 'e', 'l', 0};
constexpr OLECHAR kDescription[] = {'O', 'r', 't', 'h', 'a', 'v', 'e', 'l',
                                    ' ', 'O', 'b', 'j', 'e', 'c', 't', 0};

}  // namespace

const ClassTable kOrthavelClass = {CLSID_Orthavel, LIBID_Verbarium, kProgId, kDescription};
