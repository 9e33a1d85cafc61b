#include "security_win32.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "handles.h"

namespace vb {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The parts of a descriptor that a list's replacement takes over.
constexpr SECURITY_INFORMATION kCarried = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION |
                                          DACL_SECURITY_INFORMATION | LABEL_SECURITY_INFORMATION;

// A security descriptor in self-relative form, as the system hands it out.
class Descriptor {
 public:
  // Reads the parts `parts` of the descriptor of the open file `file`.
  Status Read(HANDLE file, SECURITY_INFORMATION parts) {
    bytes_.assign(256, 0);
    DWORD needed = 0;
    while (
        !GetKernelObjectSecurity(file, parts, get(), static_cast<DWORD>(bytes_.size()), &needed)) {
      if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= bytes_.size())
        return LastError();
      bytes_.assign(needed, 0);
    }
    return Status::OK();
  }

  PSECURITY_DESCRIPTOR get() { return bytes_.data(); }

  PSID Owner() {
    PSID sid = nullptr;
    BOOL defaulted = FALSE;
    return GetSecurityDescriptorOwner(get(), &sid, &defaulted) ? sid : nullptr;
  }
  PSID Group() {
    PSID sid = nullptr;
    BOOL defaulted = FALSE;
    return GetSecurityDescriptorGroup(get(), &sid, &defaulted) ? sid : nullptr;
  }
  // The DACL; null when the descriptor has none or a null one.
  PACL Dacl() { return Acl(&GetSecurityDescriptorDacl); }
  // The mandatory label entry; null when there is none.
  const SYSTEM_MANDATORY_LABEL_ACE* Label() {
    PACL sacl = Acl(&GetSecurityDescriptorSacl);
    for (DWORD i = 0; sacl && i < sacl->AceCount; ++i) {
      void* ace = nullptr;
      if (GetAce(sacl, i, &ace) &&
          static_cast<ACE_HEADER*>(ace)->AceType == SYSTEM_MANDATORY_LABEL_ACE_TYPE)
        return static_cast<const SYSTEM_MANDATORY_LABEL_ACE*>(ace);
    }
    return nullptr;
  }

 private:
  PACL Acl(BOOL(WINAPI* part)(PSECURITY_DESCRIPTOR, LPBOOL, PACL*, LPBOOL)) {
    BOOL present = FALSE, defaulted = FALSE;
    PACL acl = nullptr;
    return part(get(), &present, &acl, &defaulted) && present ? acl : nullptr;
  }

  std::vector<BYTE> bytes_;
};

bool SameSid(PSID a, PSID b) {
  if (!a || !b) return a == b;
  return EqualSid(a, b) != FALSE;
}

// Whether the descriptors' DACLs are the same, entry by entry, protection included.
bool SameDacl(Descriptor& a, Descriptor& b) {
  SECURITY_DESCRIPTOR_CONTROL control_a = 0, control_b = 0;
  DWORD revision = 0;
  if (!GetSecurityDescriptorControl(a.get(), &control_a, &revision) ||
      !GetSecurityDescriptorControl(b.get(), &control_b, &revision))
    return false;
  const SECURITY_DESCRIPTOR_CONTROL kDaclBits =
      SE_DACL_PRESENT | SE_DACL_PROTECTED | SE_DACL_AUTO_INHERITED;
  if ((control_a & kDaclBits) != (control_b & kDaclBits)) return false;
  PACL dacl_a = a.Dacl(), dacl_b = b.Dacl();
  if (!dacl_a || !dacl_b) return dacl_a == dacl_b;
  ACL_SIZE_INFORMATION size_a, size_b;
  if (!GetAclInformation(dacl_a, &size_a, sizeof size_a, AclSizeInformation) ||
      !GetAclInformation(dacl_b, &size_b, sizeof size_b, AclSizeInformation))
    return false;
  return size_a.AclBytesInUse == size_b.AclBytesInUse &&
         std::memcmp(dacl_a, dacl_b, size_a.AclBytesInUse) == 0;
}

bool SameLabel(const SYSTEM_MANDATORY_LABEL_ACE* a, const SYSTEM_MANDATORY_LABEL_ACE* b) {
  if (!a || !b) return a == b;
  return a->Mask == b->Mask &&
         EqualSid(const_cast<DWORD*>(&a->SidStart), const_cast<DWORD*>(&b->SidStart));
}

Status SetPart(HANDLE file, SECURITY_INFORMATION part, Descriptor& from) {
  return SetKernelObjectSecurity(file, part, from.get()) ? Status::OK() : LastError();
}

}  // namespace

Status CarrySecurity(const PathW& list, const PathW& file) {
  UniqueFileHandle old(
      CreateFileW(list.c_str(), READ_CONTROL, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!old) return LastError();
  DWORD volume = 0;
  if (!GetVolumeInformationByHandleW(old.get(), nullptr, 0, nullptr, nullptr, &volume, nullptr, 0))
    return LastError();
  if (!(volume & FILE_PERSISTENT_ACLS)) return Status::OK();
  Descriptor before, fresh;
  Status s = before.Read(old.get(), kCarried);
  if (!s.ok()) return s;

  SECURITY_INFORMATION differing = 0;
  {
    UniqueFileHandle probe(
        CreateFileW(file.c_str(), READ_CONTROL, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!probe) return LastError();
    s = fresh.Read(probe.get(), kCarried);
    if (!s.ok()) return s;
  }
  if (!SameSid(before.Owner(), fresh.Owner())) differing |= OWNER_SECURITY_INFORMATION;
  if (!SameSid(before.Group(), fresh.Group())) differing |= GROUP_SECURITY_INFORMATION;
  if (!SameLabel(before.Label(), fresh.Label())) differing |= LABEL_SECURITY_INFORMATION;

  // One handle for every part: its rights are granted at the open, so that a part set first
  // (an owner other than the process) cannot take away the right to set the next.
  Status owner_rights;  // why the parts that need WRITE_OWNER cannot be set, if they cannot
  UniqueFileHandle target;
  if (differing) {
    target.reset(CreateFileW(file.c_str(), READ_CONTROL | WRITE_DAC | WRITE_OWNER, kShareAll,
                             nullptr, OPEN_EXISTING, 0, nullptr));
    if (!target) owner_rights = LastError();
  }
  if (!target)
    target.reset(CreateFileW(file.c_str(), READ_CONTROL | WRITE_DAC, kShareAll, nullptr,
                             OPEN_EXISTING, 0, nullptr));
  if (!target) return LastError();

  for (SECURITY_INFORMATION part :
       {OWNER_SECURITY_INFORMATION, GROUP_SECURITY_INFORMATION, LABEL_SECURITY_INFORMATION}) {
    if (!(differing & part)) continue;
    const Status set = owner_rights.ok() ? SetPart(target.get(), part, before) : owner_rights;
    // An owner or a group that may not be given stays the new file's own (see the header).
    if (set.ok() || part != LABEL_SECURITY_INFORMATION) continue;
    return set;
  }
  // A DACL the new file has already is left as it is.
  if (SameDacl(before, fresh)) return Status::OK();
  return SetPart(target.get(), DACL_SECURITY_INFORMATION, before);
}

}  // namespace vb
