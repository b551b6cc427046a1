local sum, count = 0, 0
local out = io.open("data.txt", "w")
for i = 1, 6000 do out:write("item", i, ",", i * 37 % 1000, "\n") end
out:close()
for _ = 1, 40 do
  for line in io.lines("data.txt") do
    local comma = string.find(line, ",", 1, true)
    sum = (sum + tonumber(string.sub(line, comma + 1, comma + 10)) + #line) % 1000003
    count = count + 1
  end
end
print(sum + count)
