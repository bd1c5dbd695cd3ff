// zvrpasswd: the technician's tool for changing a service password of ZVR7100.
#include "app/shell/service/password_tool.h"

int main(int argc, char** argv) { return run_service_password_tool(argc, argv); }
