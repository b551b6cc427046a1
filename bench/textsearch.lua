local text, found, sum, seed = "", 0, 0, 3
for _ = 1, 24 do
  text = ""
  for _ = 1, 4000 do
    seed = (seed * 1103 + 12345) % 1000003
    local word = string.char(97 + seed % 26) .. string.char(97 + seed // 26 % 26)
      .. string.sub("ab", 1 + seed % 2, 1 + seed % 2)
    text = text .. word .. " "
  end
  for i = 1, 25 do
    local word = string.char(97 + i) .. "a"
    local at = string.find(text, word, 1, true) or 0
    while at > 0 do
      found = found + 1
      sum = (sum + at + string.byte(text, at + 2)) % 1000003
      at = string.find(text, word, at + 1, true) or 0
    end
  end
end
sum = (sum + found + #text + #(string.upper(string.sub(text, 1, 100)) .. string.sub(text, -50))) % 1000003
print(sum)
