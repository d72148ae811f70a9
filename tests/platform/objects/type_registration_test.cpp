/*
 * Registers component types under their kTypeName and looks them up again through the registry.
 * Each test opens a LogCapture before registering, so both the entries found and the errors raised
 * along the way can be checked.
 */
#include <gtest/gtest.h>

#include "platform/log/debug_log.h"
#include "platform/objects/component.h"
#include "platform/objects/type_registry.h"
#include "platform/platform_types.h"

namespace tiptoe {
namespace {

// Named by no scene and used by no other test: only the registration below makes it known.
class RegistrationProbe : public Component {
 public:
  static constexpr const char* kTypeName = "RegistrationProbe";
  static void Describe(TypeBuilder<RegistrationProbe>& type) { type.Operation("Poke", &RegistrationProbe::Poke); }
  void Poke() {}
};

// Two types claiming one name.
class NameClaimFirst : public Component {
 public:
  static constexpr const char* kTypeName = "ClaimedTwice";
};
class NameClaimSecond : public Component {
 public:
  static constexpr const char* kTypeName = "ClaimedTwice";
};

TEST(TypeRegistration, ATypeIsKnownByNameFromItsRegistrationOnAndRegisteringAgainChangesNothing) {
  // Must come before the registration below: defining the class and its Describe is not enough to
  // make the name known.
  EXPECT_EQ(TypeRegistry::Find("RegistrationProbe"), nullptr);
  LogCapture log;
  RegisterTypes<RegistrationProbe>();
  const TypeInfo* probe = TypeRegistry::Find("RegistrationProbe");
  ASSERT_NE(probe, nullptr);
  EXPECT_NE(probe->FindOperation("Poke"), nullptr);

  RegisterTypes<RegistrationProbe>();
  RegisterPlatformTypes();
  // Compares addresses, so an equal entry rebuilt by the second registration would fail here.
  EXPECT_EQ(TypeRegistry::Find("RegistrationProbe"), probe);
  EXPECT_NE(TypeRegistry::Find("BoxCollider"), nullptr);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, ""), 0);
}

TEST(TypeRegistration, ASecondTypeUnderATakenNameIsRefusedWithAnErrorAndTheFirstKept) {
  LogCapture log;
  RegisterTypes<NameClaimFirst, NameClaimSecond>();
  // The order of the template arguments decides the winner: NameClaimFirst is registered first and
  // keeps the name.
  EXPECT_EQ(TypeRegistry::Find("ClaimedTwice"), &TypeOf<NameClaimFirst>());
  EXPECT_EQ(log.Count(LogLevel::Error, "Two component types are registered as 'ClaimedTwice'; the first one is kept"), 1);
}

}  // namespace
}  // namespace tiptoe
