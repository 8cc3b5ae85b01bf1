// Fuzzes the reader of the deployment configuration define.json: any text gives a Define,
// with the placeholders for what is missing or wrongly typed.
#include "FuzzEngine.h"
#include "game/services/config/Define.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lb::fuzz::SharedEngine();
    lb::Define::FromJson(lb::fuzz::Text(data, size));
    lb::fuzz::ForgetLog();
    return 0;
}
