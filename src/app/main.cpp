#include "platform/frame/engine.h"
int main() {
  tiptoe::Engine engine;
  engine.RunFor(1);
  return 0;
}
