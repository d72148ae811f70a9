/*
 * Ties an object's life to its handle slot and passes scene-wide requests on to the current world,
 * ignoring null pointers.
 */
#include "platform/objects/object.h"

#include "platform/objects/game_object.h"
#include "platform/objects/world.h"

namespace tiptoe {

Object::Object() : handle_(HandleTable::Acquire(this)) {}

// Runs after the derived destructors, so the handle still resolves while they work.
Object::~Object() { HandleTable::Release(handle_); }

RefBase::RefBase(const Object* object) : id_(object ? object->Handle() : HandleId{}) {}

void Object::Destroy(GameObject* object) {
  if (object) World::Current().RequestDestroy(*object);
}

void Object::Destroy(Component* component) {
  if (component) World::Current().RequestDestroy(*component);
}

void Object::DontDestroyOnLoad(GameObject* object) {
  if (object) World::Current().MoveToPersistent(*object);
}

}  // namespace tiptoe
