/*
 * Defines the GUIDs and the two class tables that the header declares. The header must come first:
 * its extern declarations give these constants external linkage, which a namespace-scope const
 * otherwise lacks.
 */
#include "verbarium_tlb.h"

// The last two groups of the written GUID become eight single bytes in reading order:
// 99FC-D90B2F3E01C6 gives 0x99, 0xFC, 0xD9 and so on.
const GUID LIBID_Verbarium = {
    0xF921A5B7, 0xDB1D, 0x4CA5, {0x99, 0xFC, 0xD9, 0x0B, 0x2F, 0x3E, 0x01, 0xC6}};
const IID IID_IOrthavel = {
    0x55D1652B, 0x993A, 0x4839, {0x88, 0x5B, 0x50, 0x70, 0x83, 0x31, 0xA8, 0x66}};
const CLSID CLSID_Orthavel = {
    0x48D6C1CA, 0x6549, 0x473E, {0xA7, 0xCA, 0x0D, 0x5E, 0xED, 0xCC, 0x8D, 0x57}};
const IID IID_IOrthavel2 = {
    0x4F562280, 0x8875, 0x4589, {0xBD, 0x0F, 0x11, 0xD0, 0x69, 0x72, 0x22, 0xF8}};
const CLSID CLSID_Orthavel2 = {
    0x7E6D0491, 0x210F, 0x4B2C, {0xBA, 0xBF, 0x58, 0x1D, 0xCD, 0xCE, 0x74, 0xF9}};
const IID IID_ITextMisses = {
    0xC9BD6F36, 0x5B93, 0x420B, {0x9B, 0x45, 0x82, 0xA6, 0x68, 0xD7, 0x6A, 0x35}};
const IID IID_ITextMiss = {
    0xF00B83C7, 0xF293, 0x4E21, {0x85, 0x51, 0xCF, 0xEC, 0x1C, 0xE6, 0x67, 0xAF}};

namespace {

// Spelt out a character at a time, so that the texts are OLECHAR whatever its width.
constexpr OLECHAR kProgId[] = {'V', 'e', 'r', 'b', 'a', 'r', 'i', 'u', 'm', '.',
                               'O', 'r', 't', 'h', 'a', 'v', 'e', 'l', 0};
// A list of characters gets no terminator of its own, so the closing 0 is what ends the string.
constexpr OLECHAR kDescription[] = {'O', 'r', 't', 'h', 'a', 'v', 'e', 'l',
                                    ' ', 'O', 'b', 'j', 'e', 'c', 't', 0};
constexpr OLECHAR kProgId2[] = {'V', 'e', 'r', 'b', 'a', 'r', 'i', 'u', 'm', '.', 'O',
                                'r', 't', 'h', 'a', 'v', 'e', 'l', '.', '2', 0};
constexpr OLECHAR kDescription2[] = {'O', 'r', 't', 'h', 'a', 'v', 'e', 'l', '2',
                                     ' ', 'O', 'b', 'j', 'e', 'c', 't', 0};

}  // namespace

// The table stores references and pointers, not copies; what it names has static storage and so
// outlives any use.
const ClassTable kOrthavelClass = {CLSID_Orthavel, LIBID_Verbarium, kProgId, kDescription};
const ClassTable kOrthavel2Class = {CLSID_Orthavel2, LIBID_Verbarium, kProgId2, kDescription2};
