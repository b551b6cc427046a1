// What the FTP client builds and reads beyond plain replies: the PORT argument, the port of a 227
// reply, the size of a 213 reply and the login of a proxy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quendra::network {

// "h1,h2,h3,h4,p1,p2" for an IPv4 address and port, both in host order.
std::string PortArgument(uint32_t address, uint16_t port);

// The port of a 227 reply ("227 Entering Passive Mode (h1,h2,h3,h4,p1,p2)"). Only the port is taken:
// the data connection goes to the control connection's peer, whatever address the server names.
std::optional<uint16_t> PassivePort(std::string_view reply_text);

// The size of a SIZE reply: the text from its 4th character, trimmed. Sizes beyond the 32-bit range
// give 2147483647, as FILESIZE does; a reply without a number gives -1.
int32_t SizeOfReply(std::string_view reply_text);

// The user name sent to a proxy: "user@host", with ":port" when a port is given.
std::string ProxyUser(std::string_view user, std::string_view host, std::string_view port);

}  // namespace quendra::network
