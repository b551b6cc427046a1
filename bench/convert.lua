local sum = 0
for i = 1, 36000 do
  local n = i * 7919 % 100000
  local text = tostring(n)
  sum = (sum + tonumber(text) + #text) % 1000003
  text = string.format("%X", n)
  sum = (sum + tonumber(text, 16) + string.byte(text)) % 1000003
  local bits, m = "", n % 256
  repeat
    bits = string.char(48 + m % 2) .. bits
    m = m // 2
  until m == 0
  sum = (sum + tonumber(bits, 2) + #bits) % 1000003
  local f = n / 8.0
  sum = (sum + math.floor(tonumber(string.format("%.6f", f)) * 2.0)) % 1000003
end
print(sum)
